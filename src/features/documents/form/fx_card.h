#pragma once

#include "core/json.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QStackedLayout;

namespace pv {
class PvButton;
class PvSelect;
class Repositories;
}

namespace pv::documents {

// "Devise du document": the currency the server holds for an imported
// document and the one found in its text, the central bank's rate on the
// document's date, and the server-side conversion of its amounts into euros.
class FxCard : public QWidget
{
    Q_OBJECT
public:
    FxCard(qint64 documentId, Repositories *repos, std::function<QCoro::Task<void>()> onApplied,
           QWidget *parent = nullptr);

    // Reads the review data again (the first time when first shown).
    QCoro::Task<void> reload();
    QCoro::Task<void> preview(QString currency);
    QCoro::Task<void> convert();

    const QString &currency() const { return _currency; }
    std::optional<double> rate() const { return _rate; }
    bool loading() const { return _loading; }
    bool busy() const { return _busy; }
    QString rateText() const;
    // The currencies offered, in order: (code, symbol).
    QList<std::pair<QString, QString>> currencies() const;
    std::optional<QString> detectedCode() const;

    PvSelect *select() const { return _select; }
    PvButton *detectButton() const { return _detect; }
    PvButton *convertButton() const { return _convert; }
    QLabel *totalLabel() const { return _total; }
    QLabel *rateLabel() const { return _rateLabel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    const qint64 _documentId;
    Repositories *_repos;
    std::function<QCoro::Task<void>()> _onApplied;
    Json _fx = Json::object();
    QString _currency = QStringLiteral("EUR");
    std::optional<double> _rate;
    std::optional<QString> _rateDate;
    bool _loading = true;
    bool _busy = false;
    bool _started = false;

    QStackedLayout *_stack = nullptr;
    PvSelect *_select = nullptr;
    QLabel *_rateLabel = nullptr;
    PvButton *_detect = nullptr;
    QLabel *_total = nullptr;
    PvButton *_convert = nullptr;
};

} // namespace pv::documents
