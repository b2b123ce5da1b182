#include "core/i18n/pv_i18n_scope.h"

#include "core/i18n/pv_i18n.h"

#include <QCoreApplication>
#include <QEvent>

namespace pv {

PvI18nScope::PvI18nScope(QObject *parent)
    : QObject(parent), _code(PvI18n::instance().language())
{
    connect(&PvI18n::instance(), &PvI18n::changed, this, &PvI18nScope::onTranslationChanged);
}

void PvI18nScope::onTranslationChanged()
{
    const QString previous = _code;
    _code = PvI18n::instance().language();
    // Every notification retranslates, even with the same code: the active
    // table may have just arrived.
    if (auto *app = QCoreApplication::instance()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(app, &event);
    }
    if (_code != previous)
        emit codeChanged(_code);
}

} // namespace pv
