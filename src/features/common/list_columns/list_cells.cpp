#include "features/common/list_columns/list_cells.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/label.h"
#include "ui/components/toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace pv {

QWidget *listTextCell(QWidget *context, const std::optional<QString> &value, ListTextCellOptions options)
{
    const QString text = value ? value->trimmed() : QString();
    PvLabel::StyleFn style;
    if (text.isEmpty()) {
        style = [](const PvTheme &theme) { return PvText::s13(theme.textFaint); };
    } else {
        const bool muted = options.muted;
        style = [muted](const PvTheme &theme) { return PvText::s13(muted ? theme.textSecondary : theme.text); };
    }
    auto *cell = new PvLabel(text.isEmpty() ? QStringLiteral("-") : text, std::move(style), 1, context);
    cell->setAlignment((options.numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return cell;
}

PvIconData listCopyIcon()
{
    return PvIconData{0xF0C5, PvIconData::Font::faRegular}; // copy, outlined
}

std::optional<PvMenuItem> copyMenuItem(QWidget *context, const QString &label, const std::optional<QString> &value,
                                       std::optional<PvIconData> icon)
{
    if (!value || value->trimmed().isEmpty())
        return std::nullopt;
    const QString text = *value;
    PvMenuItem item;
    item.label = label;
    item.icon = icon ? *icon : listCopyIcon();
    item.hint = text;
    QPointer<QWidget> page(context);
    item.onTap = [page, text] {
        QGuiApplication::clipboard()->setText(text);
        if (!page)
            return;
        PvToastOptions o;
        o.type = PvToastType::success;
        PvToast::show(page, pv::tr(QStringLiteral("Copié")), o);
    };
    return item;
}

} // namespace pv
