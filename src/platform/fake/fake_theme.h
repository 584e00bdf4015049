#pragma once

#include "core/async.h"
#include "core/errors.h"
#include "platform/system_theme.h"
#include "platform/window_title_bar.h"

#include <QList>

#include <optional>

namespace quorvi::platform {

// A system theme reader for tests: every reading returns `next` as it was when the reading started
// (or throws when `fail` is set), and counts the readings started and finished. Readings finish at once, or,
// while `hold` is set, when the test releases them (`release(i)`, in any order). `announceChange()` plays the
// system announcing a new setting.
class FakeSystemThemeSource final : public SystemThemeSource
{
public:
    std::optional<Brightness> next = Brightness::Unknown;
    bool fail = false;
    bool hold = false;
    int reads = 0;
    int finished = 0;
    // The readings waiting for `release`, in the order they started.
    QList<std::shared_ptr<SettleNotifier>> held;

    QCoro::Task<std::optional<Brightness>> read() override
    {
        ++reads;
        if (fail) {
            throw Error(QStringLiteral("the reader could not be started"));
        }
        const std::optional<Brightness> result = next;
        if (hold) {
            const auto gate = std::make_shared<SettleNotifier>();
            held.append(gate);
            co_await qCoro(gate.get(), &SettleNotifier::settled);
        }
        ++finished;
        co_return result;
    }

    void release(int index) { held.at(index)->settle(); }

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
