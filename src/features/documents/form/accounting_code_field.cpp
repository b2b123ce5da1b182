#include "features/documents/form/accounting_code_field.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "theme/pv_text.h"
#include "ui/components/button.h"
#include "ui/components/fa_icons.h"
#include "ui/components/loaders.h"
#include "ui/components/text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

// One row of the result list: the code in bold and the account's name.
class ResultRow : public QWidget
{
public:
    ResultRow(const Json &entry, std::function<void()> onPick, QWidget *parent)
        : QWidget(parent), _onPick(std::move(onPick))
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        const PvTheme &t = style::theme(this);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(10, 6, 10, 6);
        auto *code = new QLabel(asText(pv::field(entry, "code")), this);
        code->setTextFormat(Qt::PlainText);
        code->setFont(PvText::sm(t.text, 700).font());
        auto *name = new QLabel(asText(firstOf(entry, {"libelle", "label"})), this);
        name->setTextFormat(Qt::PlainText);
        name->setFont(PvText::sm(t.textSecondary).font());
        name->setMinimumWidth(0);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        h->addWidget(code);
        h->addWidget(name, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!underMouse())
            return;
        QPainter p(this);
        p.fillRect(rect(), style::theme(this).hover);
    }
    void mouseReleaseEvent(QMouseEvent *) override { _onPick(); }

private:
    std::function<void()> _onPick;
};

// The floating card of the results.
class ResultCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = style::theme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(t.border);
        p.setBrush(t.surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

} // namespace

const QList<AccountingCodeField::CommonAccount> &AccountingCodeField::commonAccounts()
{
    static const QList<CommonAccount> accounts{
        {"700000", PV_TR_NOOP("Ventes de marchandises")},  {"701000", PV_TR_NOOP("Prestations de services")},
        {"604000", PV_TR_NOOP("Achats de marchandises")},  {"610000", PV_TR_NOOP("Services et biens divers")},
        {"611000", PV_TR_NOOP("Loyers et charges locatives")}, {"612000", PV_TR_NOOP("Fournitures de bureau")},
        {"615000", PV_TR_NOOP("Honoraires")},              {"620000", PV_TR_NOOP("Rémunérations")},
    };
    return accounts;
}

AccountingCodeField::AccountingCodeField(DocumentFormController &form, LineDraft &line, Repositories *repos,
                                         std::optional<QString> errorText, QWidget *parent)
    : QWidget(parent), _form(form), _line(&line), _repos(repos)
{
    PvTextFieldOptions o;
    o.label = QStringLiteral("Code comptable (PCMN)");
    o.hint = QStringLiteral("610000");
    o.initialValue = line.accountingCode.text();
    o.error = errorText.value_or(QString());
    o.validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,8}$")));
    auto *trailing = new QWidget;
    auto *trail = new QHBoxLayout(trailing);
    trail->setContentsMargins(0, 0, 0, 0);
    _spinner = new PvSpinner(14);
    _spinner->setFixedSize(14, 14);
    _spinner->hide();
    trail->addWidget(_spinner);
    PvIconButtonOptions menuLook;
    menuLook.size = 24;
    menuLook.tooltip = PV_TR_NOOP(QStringLiteral("Suggestions"));
    _menuButton = new PvIconButton(PvIconData{0xF078, PvIconData::Font::faSolid},
                                   [this] { openMenu(); }, menuLook);
    trail->addWidget(_menuButton);
    o.suffix = trailing;
    _field = new PvTextField(o, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_field);
    connect(_field->input(), &QLineEdit::textEdited, this, &AccountingCodeField::onEdited);
    _field->input()->installEventFilter(this);
    _debounce = Clock::instance().createTimer();
    _debounce->setSingleShot(true);
    connect(_debounce.get(), &Timer::timeout, this, [this] {
        detach(search(_field->text().trimmed()), QStringLiteral("accounting code search"));
    });
    _hideDelay = Clock::instance().createTimer();
    _hideDelay->setSingleShot(true);
    connect(_hideDelay.get(), &Timer::timeout, this, &AccountingCodeField::hideList);
    refreshHelp();
}

AccountingCodeField::~AccountingCodeField()
{
    _debounce->stop();
    delete _list;
}

QString AccountingCodeField::helpText() const
{
    const QString code = _line ? _line->accountingCode.text().trimmed() : QString();
    if (code.isEmpty())
        return pv::tr(QStringLiteral("Tapez les premiers chiffres pour chercher dans votre plan comptable"));
    if (_line->accountingCodeLabel)
        return *_line->accountingCodeLabel;
    for (const CommonAccount &a : commonAccounts())
        if (code == QLatin1String(a.code))
            return pv::tr(QString::fromUtf8(a.name));
    return _line->accountingCodeId ? pv::tr(QStringLiteral("Compte {code}"), {{QStringLiteral("code"), code}})
                                   : pv::tr(QStringLiteral("Compte {code} (saisie libre)"),
                                            {{QStringLiteral("code"), code}});
}

void AccountingCodeField::refreshHelp()
{
    _field->setHelper(helpText());
}

void AccountingCodeField::onEdited(const QString &text)
{
    if (!_line)
        return;
    _line->accountingCode.setText(text);
    _line->accountingCodeId.reset();
    _line->accountingCodeLabel.reset();
    _form.touch();
    refreshHelp();
    _debounce->start(std::chrono::milliseconds(250));
}

QCoro::Task<void> AccountingCodeField::search(QString query)
{
    if (!_repos)
        co_return;
    QPointer<AccountingCodeField> self(this);
    const int seq = ++_searchSeq;
    setLoading(true);
    QList<Json> found;
    try {
        found = co_await _repos->documents->accountingCodes(query);
    } catch (...) {
        found.clear();
    }
    // The field may be gone, or a newer query may have been asked meanwhile.
    if (!self || seq != _searchSeq)
        co_return;
    setLoading(false);
    _results = found.mid(0, 12);
    if (_field->input()->hasFocus())
        showList();
}

void AccountingCodeField::showList()
{
    hideList();
    if (_results.isEmpty())
        return;
    QWidget *top = window();
    _list = new ResultCard(top);
    auto *v = new QVBoxLayout(_list);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(0);
    for (const Json &entry : _results)
        v->addWidget(new ResultRow(entry, [this, entry] { pick(entry); }, _list));
    placeList();
    _list->show();
    _list->raise();
}

void AccountingCodeField::placeList()
{
    if (!_list)
        return;
    QWidget *top = window();
    const QPoint below = _field->mapTo(top, QPoint(0, _field->height() + 4));
    const int height = std::min(280, _list->sizeHint().height());
    const int width = std::min(std::max(_field->width(), 260), top->width() - below.x() - 8);
    _list->setGeometry(below.x(), below.y(), width, height);
}

void AccountingCodeField::hideList()
{
    delete _list;
    _list = nullptr;
}

void AccountingCodeField::pick(const Json &entry)
{
    if (!_line)
        return;
    const QString code = asText(pv::field(entry, "code"));
    _line->accountingCode.setText(code);
    _field->setText(code);
    _line->accountingCodeId = asIntOrNull(pv::field(entry, "id"));
    _line->accountingCodeLabel = asTextOrNull(firstOf(entry, {"libelle", "label"}));
    _form.touch();
    refreshHelp();
    hideList();
    _field->input()->clearFocus();
}

void AccountingCodeField::pickCode(const QString &code)
{
    if (!_line)
        return;
    _line->accountingCode.setText(code);
    _field->setText(code);
    _line->accountingCodeId.reset();
    _line->accountingCodeLabel.reset();
    for (const CommonAccount &a : commonAccounts())
        if (code == QLatin1String(a.code))
            _line->accountingCodeLabel = pv::tr(QString::fromUtf8(a.name));
    _form.touch();
    refreshHelp();
    detach(confirmCode(code), QStringLiteral("accounting code confirmation"));
}

QCoro::Task<void> AccountingCodeField::confirmCode(QString code)
{
    if (!_repos)
        co_return;
    QPointer<AccountingCodeField> self(this);
    QList<Json> found;
    try {
        found = co_await _repos->documents->accountingCodes(code);
    } catch (...) {
        co_return;
    }
    if (!self || !_line || _line->accountingCode.text() != code)
        co_return;
    for (const Json &entry : found) {
        if (asText(pv::field(entry, "code")) != code)
            continue;
        _line->accountingCodeId = asIntOrNull(pv::field(entry, "id"));
        if (const auto label = asTextOrNull(pv::field(entry, "libelle")))
            _line->accountingCodeLabel = label;
        _form.touch();
        refreshHelp();
        break;
    }
}

void AccountingCodeField::setLoading(bool loading)
{
    _loading = loading;
    _spinner->setVisible(loading);
    _menuButton->setVisible(!loading);
}

bool AccountingCodeField::showsSpinner() const { return _loading && !_spinner->isHidden(); }

PvMenuEntries AccountingCodeField::menuEntries() const
{
    const auto commonName = [](const QString &code) -> QString {
        for (const CommonAccount &a : commonAccounts())
            if (code == QLatin1String(a.code))
                return QString::fromUtf8(a.name);
        return {};
    };
    QPointer<AccountingCodeField> self(const_cast<AccountingCodeField *>(this));
    const auto choose = [self](const QString &code) {
        return [self, code] {
            if (self)
                self->pickCode(code);
        };
    };
    PvMenuEntries entries;
    QStringList recent;
    for (const QString &code : _form.recentAccountingCodes)
        if (!code.trimmed().isEmpty())
            recent << code;
    if (!recent.isEmpty()) {
        entries.push_back(PvMenuSection{PV_TR_NOOP(QStringLiteral("Récents"))});
        for (const QString &code : recent) {
            PvMenuItem item;
            item.label = code;
            item.icon = PvIconData{0xF1DA, PvIconData::Font::faSolid};
            item.hint = commonName(code);
            item.onTap = choose(code);
            entries.push_back(item);
        }
    }
    entries.push_back(PvMenuSection{PV_TR_NOOP(QStringLiteral("Comptes courants (PCMN)"))});
    for (const CommonAccount &a : commonAccounts()) {
        PvMenuItem item;
        item.label = QString::fromLatin1(a.code);
        item.hint = QString::fromUtf8(a.name);
        item.onTap = choose(item.label);
        entries.push_back(item);
    }
    return entries;
}

void AccountingCodeField::openMenu()
{
    PvDropdownOptions options;
    options.width = 300;
    detach(PvDropdownMenu::show(_menuButton, menuEntries(), options), QStringLiteral("accounting code menu"));
}

bool AccountingCodeField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _field->input()) {
        if (event->type() == QEvent::FocusOut)
            _hideDelay->start(std::chrono::milliseconds(150)); // a tap on a row still lands
        else if (event->type() == QEvent::FocusIn)
            _hideDelay->stop();
        else if (event->type() == QEvent::MouseButtonPress) {
            if (!_results.isEmpty())
                showList();
            else if (_field->text().trimmed().isEmpty())
                detach(search(QString()), QStringLiteral("accounting code search"));
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pv::documents
