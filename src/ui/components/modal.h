#pragma once

#include "core/i18n/pv_i18n.h"
#include "ui/components/icon.h"

#include <QColor>
#include <QMargins>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

enum class PvModalSize { sm, md, lg, xl };
enum class PvConfirmType { danger, warning, success, info };

qreal pvModalWidth(PvModalSize size);
QString pvModalSizeName(PvModalSize size);     // "PvModalSize.md"
QString pvConfirmTypeName(PvConfirmType type); // "PvConfirmType.info"

// What a modal panel shows around its body. Titles are French source texts.
struct PvModalOptions
{
    QString title;
    QString subtitle;
    std::optional<PvIconData> icon;
    QWidget *leading = nullptr;
    QWidget *header = nullptr;
    QWidget *footer = nullptr;
    QList<QWidget *> actions;
    PvModalSize size = PvModalSize::md;
    QMargins padding{24, 24, 24, 24};
    bool dismissible = true;
    bool scrollable = true;
    bool showClose = true;
    bool forceDialog = false;
    qreal maxHeightFactor = 0.9;
    qreal radius = 24;
};

// The panel of a modal: title row, body, bottom row, close button.
class PvModalPanel : public QWidget
{
    Q_OBJECT
public:
    PvModalPanel(QWidget *child, const PvModalOptions &options, QWidget *parent = nullptr);
    const PvModalOptions &options() const { return _options; }
    QWidget *closeButton() const { return _close; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *) override {}

private:
    PvModalOptions _options;
    QWidget *_close = nullptr;
};

struct PvBottomSheetOptions
{
    QString title;
    QString subtitle;
    std::optional<PvIconData> icon;
    QWidget *leading = nullptr;
    QWidget *header = nullptr;
    QWidget *footer = nullptr;
    QList<QWidget *> actions;
    bool dismissible = true;
    QMargins padding{20, 20, 20, 20};
    qreal maxHeightFactor = 0.92;
};

// A sheet with a title row, a scrolling body and stacked actions (primary on top).
class PvBottomSheet : public QWidget
{
    Q_OBJECT
public:
    PvBottomSheet(QWidget *child, const PvBottomSheetOptions &options, QWidget *parent = nullptr);
    const PvBottomSheetOptions &options() const { return _options; }
    // The maximum height in a window of `windowHeight`.
    qreal maxHeightIn(qreal windowHeight) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override {}

private:
    PvBottomSheetOptions _options;
};

struct PvAdaptiveSheetOptions
{
    std::optional<QColor> backgroundColor; // none: the theme's surface
    bool isDismissible = true;
    qreal maxWidth = 560;
};

// Whether `widget` lies inside an adaptive sheet.
struct PvSheetPresentation
{
    static bool isDialog(const QWidget *widget);
};
// Sheets are always centred dialogs on this desktop application.
bool pvSheetsAsDialog(const QWidget *context);

// Openers. Each completes once: with the value the content pops
// (PvOverlayEntry::popFrom), or none when closed from outside.
QCoro::Task<std::optional<QVariant>> showPvModal(QWidget *context, QWidget *child, PvModalOptions options = {});
QCoro::Task<std::optional<QVariant>> showPvBottomSheet(QWidget *context, QWidget *child,
                                                       PvBottomSheetOptions options = {});
QCoro::Task<std::optional<QVariant>> showPvAdaptiveSheet(QWidget *context, std::function<QWidget *()> builder,
                                                         PvAdaptiveSheetOptions options = {});

struct PvConfirmOptions
{
    QString message = PV_TR_NOOP(QStringLiteral("Êtes-vous sûr de vouloir effectuer cette action ?"));
    QString confirmLabel = PV_TR_NOOP(QStringLiteral("Confirmer"));
    QString cancelLabel = PV_TR_NOOP(QStringLiteral("Annuler"));
    std::optional<PvConfirmType> type;
    bool danger = false;
    std::optional<PvIconData> icon;
};

// True only for the explicit confirm button; false for cancel; none for
// Escape or a click outside.
QCoro::Task<std::optional<bool>> showPvConfirm(QWidget *context, QString title, PvConfirmOptions options = {});

} // namespace pv
