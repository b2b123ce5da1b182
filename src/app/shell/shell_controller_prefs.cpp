#include "app/shell/shell_controller.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "core/store/device_scoped_prefs.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"

#include <QSettings>
#include <QTimer>

namespace pv {

namespace {

const QString kNarrowKey = QStringLiteral("pelvaro_sidebar_narrow_expanded");
const QString kTabletKey = QStringLiteral("pelvaro_sidebar_tablet_expanded");
const QString kSectionsKey = QStringLiteral("pelvaro_sidebar_sections");

} // namespace

// ---- Language and simplified mode ----------------------------------------------

QCoro::Task<void> ShellController::setLanguage(QString language)
{
    QPointer<ShellController> self(this);
    const QString code = PvI18n::normalize(language);
    _languageOverride = code;
    detach(PvI18n::instance().setLanguage(code), QStringLiteral("language"));
    _notify();

    auto save = [](QPointer<ShellController> self, QString code) -> QCoro::Task<void> {
        const QList<Language> languages = co_await self->_repos.reference->languages();
        if (!self)
            co_return;
        for (const Language &candidate : languages) {
            if (candidate.code.toLower() != code)
                continue;
            Json body = Json::object();
            body["language_id"] = candidate.id;
            co_await self->_repos.auth->updateProfile(std::move(body));
            if (!self)
                co_return;
            UserProfile profile = co_await self->_repos.auth->profile();
            if (self)
                self->_profile = std::move(profile);
            co_return;
        }
    };
    co_await _safe(self, save(self, code), QStringLiteral("language "));
    if (!self)
        co_return;
    // A later choice made meanwhile stays pending until its own save ends.
    if (_languageOverride == code)
        _languageOverride.reset();
    _repos.reference->clearMemo();
    co_await _safe(self, _loadDocumentTypes(), QStringLiteral("document types "));
    if (!self)
        co_return;
    _pushTreeContext();
    _notify();
    detach(refreshHeroAlerts(), QStringLiteral("hero alerts"));
}

QCoro::Task<bool> ShellController::setSimplifiedMode(bool value)
{
    QPointer<ShellController> self(this);
    bool saved = false;
    auto update = [](QPointer<ShellController> self, bool value, bool *saved) -> QCoro::Task<void> {
        Json body = Json::object();
        body["simplified_mode"] = value;
        co_await self->_repos.auth->updateProfile(std::move(body));
        *saved = true;
    };
    co_await _safe(self, update(self, value, &saved), QStringLiteral("simplified mode "));
    if (!self)
        co_return false;
    auto reload = [](QPointer<ShellController> self) -> QCoro::Task<void> {
        UserProfile profile = co_await self->_repos.auth->profile();
        if (self)
            self->_profile = std::move(profile);
    };
    co_await _safe(self, reload(self), QStringLiteral("profile "));
    if (!self)
        co_return false;
    _pushTreeContext();
    _notify();
    co_return saved;
}

// ---- Sidebar layout --------------------------------------------------------------

void ShellController::_applySavedExpanded()
{
    bool saved = true;
    if (_overlay) {
        saved = false;
    } else if (_narrow) {
        saved = _prefs && DeviceScopedPrefs::getString(*_prefs, kNarrowKey) == QStringLiteral("1");
    } else {
        saved = !_prefs || DeviceScopedPrefs::getString(*_prefs, kTabletKey) != QStringLiteral("0");
    }
    if (_documentForms > 0 || _documentPreview) {
        _restoreExpanded = saved;
        _sidebarExpanded = false;
    } else {
        _sidebarExpanded = saved;
    }
}

void ShellController::updateSidebarLayout(bool narrow, bool overlay)
{
    if (_layoutKnown && narrow == _narrow && overlay == _overlay)
        return;
    _layoutKnown = true;
    _narrow = narrow;
    _overlay = overlay;
    if (!_prefsLoaded)
        return;
    const bool before = _sidebarExpanded;
    _applySavedExpanded();
    // Never during the build that reported the layout.
    if (before != _sidebarExpanded)
        QTimer::singleShot(0, this, [this] { _notify(); });
}

void ShellController::closeSidebarOverlay()
{
    if (!_overlay || !_sidebarExpanded)
        return;
    _sidebarExpanded = false;
    _notify();
}

void ShellController::toggleSidebar()
{
    if (_documentPreview && !_sidebarExpanded && !_overlay)
        return;
    _sidebarExpanded = !_sidebarExpanded;
    if (!_overlay) {
        _restoreExpanded = false;
        if (_prefs)
            DeviceScopedPrefs::setString(*_prefs, _narrow ? kNarrowKey : kTabletKey,
                                         _sidebarExpanded ? QStringLiteral("1") : QStringLiteral("0"));
    }
    _notify();
}

void ShellController::toggleSection(const QString &sectionId)
{
    if (!_collapsedSections.remove(sectionId))
        _collapsedSections.insert(sectionId);
    if (_prefs && _prefsLoaded) {
        QStringList list(_collapsedSections.begin(), _collapsedSections.end());
        list.sort();
        DeviceScopedPrefs::setStringList(*_prefs, kSectionsKey, list);
    }
    _notify();
}

void ShellController::beginDocumentForm()
{
    if (_documentForms++ == 0 && _sidebarExpanded) {
        _restoreExpanded = !_overlay;
        _sidebarExpanded = false;
        _notify();
    }
}

void ShellController::endDocumentForm()
{
    if (_documentForms == 0)
        return;
    if (--_documentForms == 0 && _restoreExpanded) {
        _restoreExpanded = false;
        _sidebarExpanded = true;
        _notify();
    }
}

void ShellController::setDocumentPreview(bool on)
{
    if (on == _documentPreview)
        return;
    _documentPreview = on;
    if (on && _sidebarExpanded) {
        if (_documentForms > 0 && !_overlay)
            _restoreExpanded = true;
        _sidebarExpanded = false;
        _notify();
    }
}

void ShellController::setImmersive(bool on)
{
    if (on == _immersive)
        return;
    _immersive = on;
    _notify();
}

void ShellController::dismissNotice()
{
    _noticeDismissed = true;
    _notify();
}

void ShellController::openIntelligence()
{
    if (_assistantOpen && !_assistantFullScreen)
        return;
    _assistantOpen = true;
    _assistantFullScreen = false;
    _notify();
}

void ShellController::closeIntelligence()
{
    if (!_assistantOpen)
        return;
    _assistantOpen = false;
    _notify();
}

void ShellController::toggleIntelligence()
{
    if (_assistantOpen)
        closeIntelligence();
    else
        openIntelligence();
}

void ShellController::toggleIntelligenceFullscreen()
{
    _assistantFullScreen = !_assistantFullScreen;
    _assistantOpen = true;
    _notify();
}

} // namespace pv
