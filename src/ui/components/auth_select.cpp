#include "ui/components/auth_select.h"

#include "theme/auth_tone.h"

namespace pv {

PvSelect *authSelect(std::vector<PvSelectItem> items, std::optional<QVariant> value,
                     std::function<void(std::optional<QVariant>)> onChanged, PvSelectOptions options, QWidget *parent)
{
    options.boxLook = PvSelectBoxLook{
        .fill = [](bool focused, bool hovered) { return AuthTone::field(focused, hovered); },
        .border = [](bool focused) { return AuthTone::fieldBorder(focused); },
        .text = AuthTone::on(0.95),
        .faint = AuthTone::on(0.55),
    };
    return new PvSelect(std::move(items), std::move(value), std::move(onChanged), std::move(options), parent);
}

} // namespace pv
