#pragma once

#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QString>

#include <vector>

namespace quorvi {

// A QR code of `text`, drawn as dark squares on the item's (white) background with a quiet zone of
// `quietZone` modules (four unless told; a code on a white card of its own needs none), each module a
// whole number of device pixels so that a camera or a decoder reads it cleanly. Nothing is drawn for
// an empty text or one too long for a QR code (`valid` false).
class QrCodeItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY textChanged)
    // Modules per side; 0 when there is no text or it does not fit in a QR code.
    Q_PROPERTY(int modules READ modules NOTIFY textChanged)
    Q_PROPERTY(int quietZone READ quietZone WRITE setQuietZone NOTIFY quietZoneChanged)

public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool valid() const { return m_size > 0; }
    int modules() const { return m_size; }
    // Whether the module at (x, y) is dark.
    bool module(int x, int y) const;
    int quietZone() const { return m_quietZone; }
    void setQuietZone(int modules);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void quietZoneChanged();

private:
    QString m_text;
    std::vector<bool> m_modules;
    int m_size = 0;
    int m_quietZone = 4;
};

} // namespace quorvi
