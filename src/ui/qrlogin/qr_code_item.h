#pragma once

#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QString>

#include <vector>

namespace quorvi {

// A QR code of `text`, drawn as dark squares on the item's (white) background with a quiet zone of
// four modules, each module a whole number of device pixels so that a camera or a decoder reads it
// cleanly. Nothing is drawn for an empty text or one too long for a QR code (`valid` false).
class QrCodeItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY textChanged)

public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool valid() const { return m_size > 0; }

    void paint(QPainter *painter) override;

    // The modules of `text` row by row (true = dark) and the side length; side 0 when it cannot be
    // encoded.
    static std::vector<bool> modules(const QString &text, int *side);

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
    std::vector<bool> m_modules;
    int m_size = 0;
};

} // namespace quorvi
