#pragma once

#include <QObject>

namespace quorvi {

// Calls back whenever the application's language changes (a translator was installed or
// removed), so that C++ texts built with qtTrId can be built again.
class LanguageChangeWatcher : public QObject
{
    Q_OBJECT

public:
    explicit LanguageChangeWatcher(QObject *parent = nullptr);

Q_SIGNALS:
    void languageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace quorvi
