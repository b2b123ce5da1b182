#include "ui/components/screen_parts/depreciation_section_title.h"

#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/label.h"

#include <QHBoxLayout>

namespace pv::depreciation {

SectionTitle::SectionTitle(PvIconData icon, const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(QMargins());
    row->setSpacing(PvSpace::s1_5);
    row->addWidget(new PvIcon(icon, 11, QColor::fromRgba(PvFixed::amber500)));
    row->addWidget(new PvLabel(title, [](const PvTheme &t) { return PvText::xs(t.textSecondary, 700); }), 1);
}

} // namespace pv::depreciation
