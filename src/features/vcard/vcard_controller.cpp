#include "features/vcard/vcard_controller.h"

#include "core/api/api_exception.h"
#include "core/files/private_temp_dir.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/errors/session_expiry.h"
#include "features/vcard/vcard_repository.h"
#include "platform/handover/handover.h"
#include "platform/launcher/url_launcher.h"
#include "ui/components/toast.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace pv::vcard {

QString writeHandoverFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(privateTempDir()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write the hand-over file");
    return path;
}

VcardController::VcardController(VcardRepository &repository, QWidget *screen, QObject *parent)
    : QObject(parent), _repo(repository), _screen(screen)
{
}

VcardController::~VcardController()
{
    if (_brightnessRaised)
        ScreenBrightness::instance().reset();
}

void VcardController::raiseBrightness()
{
    if (!_brightnessRaised)
        _brightnessRaised = ScreenBrightness::instance().setLevel(1.0);
}

void VcardController::_toast(const QString &message, bool error)
{
    if (!_screen)
        return;
    PvToastOptions o;
    o.type = error ? PvToastType::error : PvToastType::success;
    PvToast::show(_screen, message, o);
}

QCoro::Task<void> VcardController::load()
{
    _loading = true;
    _error.reset();
    emit changed();
    QPointer<VcardController> self(this);
    std::optional<UserVcard> card;
    std::optional<QString> error;
    try {
        auto pending = _repo.me();
        card = co_await std::move(pending);
    } catch (const ApiException &e) {
        error = e.message();
        if (self)
            expireOnUnauthorized(_screen ? static_cast<QObject *>(_screen) : this, std::current_exception());
    } catch (...) {
        error = pv::tr(QStringLiteral("Impossible de charger votre carte de visite."));
    }
    if (!self)
        co_return;
    _loading = false;
    _card = std::move(card);
    _error = std::move(error);
    emit changed();
}

void VcardController::copy()
{
    if (!_card)
        return;
    ClipboardWriter::instance().setText(_card->cardUrl);
    _toast(pv::tr(QStringLiteral("Lien copié dans le presse-papiers.")), false);
}

void VcardController::share()
{
    if (!_card)
        return;
    const QString title = _card->fullName.isEmpty() ? pv::tr(QStringLiteral("Ma carte de visite"))
                                                    : _card->fullName + QStringLiteral(" · ") + pv::tr(QStringLiteral("Carte de visite"));
    std::optional<QRect> origin;
    if (_screen && _screen->isVisible())
        origin = QRect(_screen->mapToGlobal(QPoint(0, 0)), _screen->size());
    bool shared = false;
    try {
        shared = ShareSheet::instance().shareAddress(_card->cardUrl, title, title, origin);
    } catch (...) {
        shared = false;
    }
    if (!shared)
        copy();
}

void VcardController::openCard()
{
    if (_card)
        openWebAddress(_card->cardUrl);
}

QCoro::Task<void> VcardController::addToContacts()
{
    if (!_card || _addingContact)
        co_return;
    _addingContact = true;
    emit changed();
    QPointer<VcardController> self(this);
    const QString vcfUrl = _card->vcfUrl;
    const QString name = plainFileName(_card->vcfFilename, QStringLiteral(".vcf"), QStringLiteral("contact.vcf"));
    std::optional<QString> failure;
    try {
        auto pending = _repo.vcfBytes();
        const QByteArray bytes = co_await std::move(pending);
        if (!self)
            co_return;
        const QString path = writeHandoverFile(name, bytes);
        if (!FileOpener::instance().open(path, QStringLiteral("text/vcard")))
            openWebAddress(vcfUrl);
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (...) {
        failure = pv::tr(QStringLiteral("Téléchargement du fichier .vcf impossible."));
    }
    if (!self)
        co_return;
    if (failure) {
        _toast(*failure, true);
        openWebAddress(vcfUrl);
    }
    _addingContact = false;
    emit changed();
}

QCoro::Task<void> VcardController::addToWallet()
{
    if (!_card || !_card->hasWallet() || _addingWallet)
        co_return;
    _addingWallet = true;
    emit changed();
    QPointer<VcardController> self(this);
    const QString name = plainFileName(QStringLiteral("vcard-") + _card->token, QStringLiteral(".pkpass"), QStringLiteral("vcard.pkpass"));
    std::optional<QString> failure;
    try {
        auto pending = _repo.walletBytes();
        const QByteArray bytes = co_await std::move(pending);
        if (!self)
            co_return;
        FileOpener::instance().open(writeHandoverFile(name, bytes), QStringLiteral("application/vnd.apple.pkpass"));
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (...) {
        failure = pv::tr(QStringLiteral("Pass Wallet indisponible."));
    }
    if (!self)
        co_return;
    if (failure)
        _toast(*failure, true);
    _addingWallet = false;
    emit changed();
}

} // namespace pv::vcard
