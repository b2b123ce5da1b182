#pragma once

#include <QWidget>

namespace pv {
struct PvAuthScaffoldOptions;
}

namespace pv::auth {

// The column of a form inside the card: as tall as its wrapped texts need at
// the width the card gives it, so nothing under a long paragraph is cut.
class AuthFormColumn : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kInnerWidth = 448 - 64;
    explicit AuthFormColumn(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void _fitHeight();
};

// The cover texts and pictures every authentication page shares, translated now.
PvAuthScaffoldOptions authBrandingOptions();

// Shows `next` in the place of `current` (same parent and layout slot, or the
// same geometry) and deletes `current`: the move of a screen built without
// the router's callbacks.
void authReplace(QWidget *current, QWidget *next);

} // namespace pv::auth
