#pragma once

#include "core/json.h"
#include "ui/components/popover.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class PvIconButton;
class PvSpinner;
class PvTextField;
class Repositories;
class Timer;
}

namespace pv::documents {

class DocumentFormController;
class LineDraft;

// The account code of a line: typed digits search the company's chart after a
// short pause, and the accounts found are listed under the field in a
// frameless child of the top-level window (not a popup, so typing goes on in
// the field). Answers to an older query than the latest are dropped.
class AccountingCodeField : public QWidget
{
    Q_OBJECT
public:
    AccountingCodeField(DocumentFormController &form, LineDraft &line, Repositories *repos,
                        std::optional<QString> errorText = std::nullopt, QWidget *parent = nullptr);
    ~AccountingCodeField() override;

    PvTextField *field() const { return _field; }
    QString helpText() const;
    QWidget *resultList() const { return _list; }
    const QList<Json> &results() const { return _results; }
    void pick(const Json &entry);
    void pickCode(const QString &code);
    // The suggestions menu: the recent codes, then the common accounts.
    PvMenuEntries menuEntries() const;
    void openMenu();
    PvIconButton *menuButton() const { return _menuButton; }
    bool showsSpinner() const;

    struct CommonAccount
    {
        const char *code;
        const char *name;
    };
    static const QList<CommonAccount> &commonAccounts();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onEdited(const QString &text);
    QCoro::Task<void> search(QString query);
    QCoro::Task<void> confirmCode(QString code);
    void showList();
    void hideList();
    void placeList();
    void refreshHelp();
    void setLoading(bool loading);

    DocumentFormController &_form;
    QPointer<LineDraft> _line;
    Repositories *_repos;
    PvTextField *_field = nullptr;
    QWidget *_list = nullptr;
    PvIconButton *_menuButton = nullptr;
    PvSpinner *_spinner = nullptr;
    std::unique_ptr<Timer> _debounce;
    std::unique_ptr<Timer> _hideDelay;
    QList<Json> _results;
    bool _loading = false;
    int _searchSeq = 0;
};

} // namespace pv::documents
