#pragma once

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace quorvi::qml {

// Short notices at the bottom of the window ("Device removed", "Copied"). Any page calls
// `Notices.show(text)`; the window's NoticeHost shows the text for `duration` ms, a newer notice
// replacing the one on screen. A page with a bar along the bottom edge sets `bottomInset` to its
// height so that notices appear above the bar (and back to 0 when it goes). An open bottom sheet
// reports how much of the window's bottom it covers (`setSheetCover`), and notices appear above the
// highest open sheet (`sheetInset`) rather than over it.
class Notices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setBottomInset NOTIFY bottomInsetChanged)
    Q_PROPERTY(qreal sheetInset READ sheetInset NOTIFY sheetInsetChanged)

public:
    using QObject::QObject;

    // How long a brief notice stays ("reconnecting to apply", "applies on connect").
    static constexpr int briefDuration = 2000;

    // Empty texts are ignored.
    Q_INVOKABLE void show(const QString &text);
    // The same for `briefDuration` ms, whatever `duration` is.
    Q_INVOKABLE void showBrief(const QString &text);

    int duration() const { return m_duration; }
    void setDuration(int duration);
    qreal bottomInset() const { return m_bottomInset; }
    void setBottomInset(qreal inset);
    qreal sheetInset() const { return m_sheetInset; }
    // How far `sheet` reaches up from the window's bottom edge; 0 when it is closed.
    Q_INVOKABLE void setSheetCover(QObject *sheet, qreal height);

Q_SIGNALS:
    // `duration` in ms; 0 for `duration()`.
    void posted(const QString &text, int duration);
    void durationChanged();
    void bottomInsetChanged();
    void sheetInsetChanged();

private:
    int m_duration = 4000;
    qreal m_bottomInset = 0;
    QHash<QObject *, qreal> m_sheetCovers;
    qreal m_sheetInset = 0;

    void updateSheetInset();
};

} // namespace quorvi::qml
