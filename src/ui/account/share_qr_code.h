#pragma once

#include <QQuickPaintedItem>
#include <QString>
#include <QVector>

namespace quorvi {

// A QR code of `text` (a link to share), drawn in black on white to fill the item's square. Drawn
// as a painted item, so it needs no GPU.
class ShareQrCode : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Modules per side; 0 when there is no text or it does not fit in a QR code.
    Q_PROPERTY(int modules READ modules NOTIFY textChanged)

public:
    explicit ShareQrCode(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    int modules() const { return m_size; }
    // Whether the module at (x, y) is dark.
    bool module(int x, int y) const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
    int m_size = 0;
    QVector<bool> m_dark;
};

} // namespace quorvi
