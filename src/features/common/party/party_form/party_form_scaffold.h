#pragma once

// The page frame of the customer and supplier forms: error state, desktop
// layout (header panel and two columns) and phone layout (top bar, one
// column), the advanced-mode pill and the back, view and save actions.

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QStackedLayout;

namespace pv {
class PvButton;
class PvLabel;
} // namespace pv

namespace pv::party {

class TwoColumn;

// The pill that turns advanced mode on and off.
class AdvancedModePill : public QAbstractButton
{
    Q_OBJECT
public:
    AdvancedModePill(bool on, std::function<void(bool)> onToggle, QWidget *parent = nullptr);
    void setOn(bool on);
    bool on() const { return _on; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool _on;
};

struct PartyFormScaffoldActions
{
    std::function<void()> onBack;
    std::function<void()> onSave;
    std::function<void(bool)> onToggleAdvanced;
    std::function<void()> onView; // none: no "Voir la fiche"
    std::function<void()> onRetry;
    std::function<QWidget *(QWidget *)> wrapSave;
    std::function<QWidget *(QWidget *)> wrapHeader;
};

struct PartyFormScaffoldState
{
    QString title; // translated
    bool canSave = true; // the page offers a save now
    bool saving = false;
    bool loading = true;
    bool advanced = false;
    std::optional<QString> error;
};

class PartyFormScaffold : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPhoneBelow = 768;
    static constexpr int kMaxContentWidth = 1240;

    PartyFormScaffold(QWidget *header, QList<QWidget *> mainCards, QList<QWidget *> sideCards,
                      PartyFormScaffoldActions actions, QWidget *parent = nullptr);

    void setState(const PartyFormScaffoldState &state);
    const PartyFormScaffoldState &state() const { return _state; }
    bool phoneLayout() const { return _phone; }
    bool errorShown() const;
    // The save button of the layout in use.
    PvButton *saveButton() const;
    QScrollArea *scrollArea() const { return _scroll; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyLayout();

    PartyFormScaffoldActions _actions;
    PartyFormScaffoldState _state;
    bool _phone = false;
    QStackedLayout *_stack;
    PvLabel *_errorText;
    QWidget *_topBar;
    PvLabel *_topTitle;
    PvButton *_phoneSave;
    PvButton *_desktopSave;
    QWidget *_desktopActions;
    QWidget *_phoneActions;
    AdvancedModePill *_desktopPill;
    AdvancedModePill *_phonePill;
    QScrollArea *_scroll;
    QWidget *_inner;
    QWidget *_skeleton;
    TwoColumn *_columns;
};

} // namespace pv::party
