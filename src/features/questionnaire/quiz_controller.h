#pragma once

#include "core/json.h"
#include "data/models/reference/country.h"
#include "data/models/reference/reference_records.h"
#include "data/models/search/search_result.h"
#include "features/questionnaire/debouncer.h"
#include "features/questionnaire/quiz_data.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class AppSession;
class Repositories;
} // namespace pv

namespace pv::questionnaire {

// The one state of the sign-up questionnaire: the answers, the step, the
// reference lists, the background look-ups and the submission.
class QuizController : public QObject
{
    Q_OBJECT
public:
    QuizController(Repositories &repositories, std::optional<QString> referral, AppSession *session,
                   QObject *parent = nullptr);
    ~QuizController() override;

    const QuizData &data() const { return _data; }
    // Runs the change on the answers, then notifies.
    void update(const std::function<void(QuizData &)> &change);
    AppSession *session() const;

    // ---- Reference lists -------------------------------------------------------
    QCoro::Task<void> loadReferenceData();
    const QList<Country> &appCountries() const { return _appCountries; }
    const QList<Country> &countries() const { return _countries; }
    const QList<LegalForm> &legalForms() const { return _legalForms; }
    const QList<ShopCategory> &shopCategories() const { return _shopCategories; }
    const QList<EnterpriseCounter> &enterpriseCounters() const { return _enterpriseCounters; }
    bool referenceLoaded() const { return _referenceLoaded; }
    QList<LegalForm> legalFormsForCountry() const;
    QList<ShopCategory> parentCategories() const;
    QList<ShopCategory> subCategories() const;
    std::optional<Country> belgium() const;
    bool onlyBelgium() const;
    void selectAppCountry(const Country &country);

    // ---- Steps -------------------------------------------------------------------
    bool shouldSkip(const QString &step) const;
    QStringList visibleSteps() const;
    QString currentStep() const { return QString::fromLatin1(kQuizSteps[size_t(_stepIndex)]); }
    int stepIndex() const { return _stepIndex; }
    bool forward() const { return _forward; }
    int stepSerial() const { return _stepSerial; }
    double progress() const;
    QString counterText() const;
    void goNext();
    void goBack();
    // What the Enter key runs on the current step: the enabled main button's action.
    const std::function<void()> &enterAction() const { return _enterAction; }
    void setEnterAction(std::function<void()> action) { _enterAction = std::move(action); }

    bool personalValid() const;
    bool contactValid() const;
    bool companyValid() const;
    bool addressValid() const;
    bool counterValid() const;
    bool fiduciaryValid() const;

    // ---- VAT number ---------------------------------------------------------------
    QString vatPlaceholder() const;
    void onVatInput(const QString &typed);
    void onVatCountryChanged(const QString &prefix);
    QCoro::Task<void> checkVat();
    // The number sent with the company: the checked number while the VAT switch is on.
    QString effectiveVatNumber() const;

    // ---- Bank and accountant -----------------------------------------------------
    void onIbanInput(const QString &typed);
    QCoro::Task<void> detectBank();
    bool detectingBank() const { return _detectingBank; }
    void searchFiduciaries(const QString &query);
    const QList<FiduciarySearchResult> &fiduciaryResults() const { return _fiduciaryResults; }
    bool searchingFiduciaries() const { return _searchingFiduciaries; }
    bool fiduciarySearched() const { return _fiduciarySearched; }

    // ---- Submission ------------------------------------------------------------
    Json userPayload() const;
    Json shopPayload() const;
    QCoro::Task<bool> submit();
    bool submitting() const { return _submitting; }
    bool accountCreated() const { return _accountCreated; }
    const std::optional<QString> &submitError() const { return _submitError; }

    // The debouncers' delays, for those who script time.
    static constexpr std::chrono::milliseconds kVatDelay{600};
    static constexpr std::chrono::milliseconds kIbanDelay{500};
    static constexpr std::chrono::milliseconds kFiduciaryDelay{250};

signals:
    void changed();

private:
    void _notify() { emit changed(); }
    void _go(int index, bool forward);
    void _unlockVies();
    void _applyValidVat(const QString &number, const Json &answer);
    QCoro::Task<void> _runFiduciarySearch(QString query, quint64 generation);
    QCoro::Task<void> _clearDuplicateLater(quint64 generation);

    Repositories &_repositories;
    QPointer<AppSession> _session;
    QuizData _data;
    QList<Country> _appCountries;
    QList<Country> _countries;
    QList<LegalForm> _legalForms;
    QList<ShopCategory> _shopCategories;
    QList<EnterpriseCounter> _enterpriseCounters;
    bool _referenceLoaded = false;
    QList<FiduciarySearchResult> _fiduciaryResults;
    bool _searchingFiduciaries = false;
    bool _fiduciarySearched = false;
    bool _detectingBank = false;
    bool _submitting = false;
    bool _accountCreated = false;
    std::optional<QString> _submitError;
    int _stepIndex = 0;
    bool _forward = true;
    int _stepSerial = 0;
    std::function<void()> _enterAction;
    // Raised by every change of the VAT input or prefix, of the IBAN and of
    // the accountant query: an answer for an older input is dropped.
    quint64 _vatGeneration = 0;
    quint64 _ibanGeneration = 0;
    quint64 _fiduciaryGeneration = 0;
    Debouncer _vatDebouncer{kVatDelay};
    Debouncer _ibanDebouncer{kIbanDelay};
    Debouncer _fiduciaryDebouncer{kFiduciaryDelay};
};

} // namespace pv::questionnaire
