#pragma once

#include "core/errors.h"
#include "platform/system_theme.h"
#include "platform/window_title_bar.h"

#include <QList>

#include <optional>

namespace quorvi::platform {

// A system theme reader for tests: every reading returns `next` (or throws when `fail` is set) at
// once, and counts itself. `announceChange()` plays the system announcing a new setting.
class FakeSystemThemeSource final : public SystemThemeSource
{
public:
    std::optional<Brightness> next = Brightness::Unknown;
    bool fail = false;
    int reads = 0;

    QCoro::Task<std::optional<Brightness>> read() override
    {
        ++reads;
        if (fail) {
            throw Error(QStringLiteral("the reader could not be started"));
        }
        co_return next;
    }

    QString description() const override { return QStringLiteral("fake theme reading"); }

    void announceChange() { Q_EMIT changeAnnounced(); }
};

// A title bar for tests that records what it was told, in order.
class RecordingTitleBar final : public WindowTitleBar
{
public:
    QList<bool> calls;

    void setDark(bool dark) override { calls.append(dark); }
};

} // namespace quorvi::platform
