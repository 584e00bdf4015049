#pragma once

#include <QQuickPaintedItem>

namespace quorvi {

// The small flag beside each language in the language picker: 0.7 as high as it is wide, corners
// rounded by 3 px. Drawn with QPainter (no Canvas), and repainted only when the code or the size
// changes.
class LocaleFlag : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)

public:
    explicit LocaleFlag(QQuickItem *parent = nullptr);

    QString code() const { return m_code; }
    void setCode(const QString &code);

    void paint(QPainter *painter) override;

    // Draws the flag of `code` into `rect` (also used by tests and screenshots).
    static void paintFlag(QPainter *painter, const QRectF &rect, const QString &code);

Q_SIGNALS:
    void codeChanged();

private:
    QString m_code;
};

} // namespace quorvi
