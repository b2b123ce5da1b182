#pragma once

#include "app/shell/shell_controller.h"

#include <QList>
#include <functional>
#include <optional>

class QWidget;

namespace pv {

// The alerts one surface shows one at a time: the company alerts first, then
// the hero alerts; a "+n" chip steps to the next. The step is reduced modulo
// the current total, so a list that shrinks never leaves it out of range.
struct ShellAlertSteps
{
    QList<ShellAlertKind> kinds;
    QList<HeroAlert> heroes;
    int step = 0;

    int total() const { return int(kinds.size() + heroes.size()); }
    int shown() const; // -1: nothing to show
    void next();
    std::optional<ShellAlertKind> shownKind() const;
    const HeroAlert *shownHero() const;
    // A company alert leads to its page (the bank picker and the quick Peppol
    // activation are reached through their pages until those sheets exist);
    // a hero alert's call to action to a page of the app, or to the browser
    // over http(s) only.
    void runAction(const std::function<void(const QString &)> &go) const;
    // A company alert is snoozed for seven days, a dismissable hero alert dismissed.
    void dismiss(ShellController &shell) const;
};

// The height a card's layout needs at `width`; 0 without a card.
int shellAlertCardHeight(const QWidget *card, int width);

} // namespace pv
