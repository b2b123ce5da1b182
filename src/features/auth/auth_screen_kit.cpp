#include "features/auth/auth_screen_kit.h"

#include "core/i18n/pv_i18n.h"
#include "ui/components/auth.h"

#include <QEvent>
#include <QLayout>

namespace pv::auth {

AuthFormColumn::AuthFormColumn(QWidget *parent)
    : QWidget(parent)
{
}

QSize AuthFormColumn::sizeHint() const
{
    const QSize base = QWidget::sizeHint();
    if (!layout())
        return base;
    const int w = width() > 0 && isVisible() ? width() : kInnerWidth;
    return QSize(base.width(), qMax(base.height(), layout()->heightForWidth(w)));
}

void AuthFormColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _fitHeight();
}

bool AuthFormColumn::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // A child that changed its shape (a footer that wrapped) asks again.
    if (event->type() == QEvent::LayoutRequest)
        _fitHeight();
    return handled;
}

void AuthFormColumn::_fitHeight()
{
    if (!layout() || width() <= 0)
        return;
    const int needed = layout()->heightForWidth(width());
    if (needed > 0 && needed != minimumHeight()) {
        setMinimumHeight(needed);
        updateGeometry();
    }
}

PvAuthScaffoldOptions authBrandingOptions()
{
    PvAuthScaffoldOptions options;
    options.kicker = pv::tr(QStringLiteral("Pour les indépendants et les petites entreprises"));
    options.headline = pv::tr(QStringLiteral("Fin de trimestre. Votre comptable a déjà tout."));
    options.coverSub = pv::tr(QStringLiteral("La plateforme tout-en-un qui reconnecte l'indépendant et son comptable."));
    // "Peppol" is a product name and stays as it is.
    options.chips = {pv::tr(QStringLiteral("Facturation")), QStringLiteral("Peppol"), pv::tr(QStringLiteral("Banque")),
                     pv::tr(QStringLiteral("Caisse")), pv::tr(QStringLiteral("Paiements")), pv::tr(QStringLiteral("IA"))};
    options.cardWidth = 448;
    return options;
}

void authReplace(QWidget *current, QWidget *next)
{
    QWidget *parent = current->parentWidget();
    if (parent && parent->layout() && parent->layout()->indexOf(current) >= 0) {
        delete parent->layout()->replaceWidget(current, next);
    } else {
        next->setParent(parent);
        next->setGeometry(current->geometry());
    }
    next->show();
    current->hide();
    current->deleteLater();
}

} // namespace pv::auth
