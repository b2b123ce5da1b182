#pragma once

#include "core/json.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace pv {
class ApiClient;
class PvIcon;
class PvLabel;
class PvSpinner;
class PvTextField;
class Timer;
} // namespace pv

namespace pv::documents {

class PayBox;

// The panel of the payment views that ties a payment to a synchronised bank
// line: suggestions for the document, a search over all lines, and the chosen
// line as a card. It never records anything: the chosen line goes to
// `onSelected` and the view saves.
class PaymentBankLinkPicker : public QWidget
{
public:
    struct Inputs
    {
        qint64 documentId = 0;
        QString direction = QStringLiteral("in");
        double amount = 0;
        bool roomy = false;
        QWidget *header = nullptr;
        int footerSpace = 20;
    };

    PaymentBankLinkPicker(ApiClient &api, Inputs inputs, std::function<void(std::optional<Json>)> onSelected,
                          QWidget *parent = nullptr);
    ~PaymentBankLinkPicker() override;

    void setSelected(std::optional<Json> line);
    void setPickEnabled(bool enabled);
    // Starts the suggestions (the views call it once, when they are shown).
    void start();

    // Read by tests and screenshots.
    bool loading() const { return _loading; }
    bool available() const { return _available; }
    const std::vector<Json> &rows() const { return _rows; }
    QString statusText() const;
    QString errorText() const { return _error; }
    void typeQuery(const QString &text);
    void toggleUnlinked();

private:
    QCoro::Task<void> loadSuggestions();
    QCoro::Task<void> search(QString text);
    QCoro::Task<Json> fetch(Json query);
    void onQuery(const QString &text);
    void render();
    QWidget *rowWidget(const Json &line);
    QWidget *selectedCard(const Json &line);
    QWidget *amountColumn(const Json &line);

    ApiClient &_api;
    Inputs _in;
    std::function<void(std::optional<Json>)> _onSelected;
    std::optional<Json> _selected;
    bool _enabled = true;
    quint64 _generation = 0;
    bool _loading = false;
    bool _available = true;
    bool _suggestionMode = true;
    std::vector<Json> _rows;
    qint64 _total = 0;
    QString _error;
    bool _unlinkedOnly = true;
    std::map<qint64, QStringList> _reasons;
    std::unique_ptr<Timer> _debounce;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    QVBoxLayout *_body = nullptr;
    QWidget *_searchBlock = nullptr;
    QWidget *_cardHolder = nullptr;
    PvTextField *_query = nullptr;
    PvLabel *_status = nullptr;
    PayBox *_filter = nullptr;
    PvIcon *_filterIcon = nullptr;
    PvLabel *_filterLabel = nullptr;
    QWidget *_listHolder = nullptr;
    PvSpinner *_spinner = nullptr;
};

} // namespace pv::documents
