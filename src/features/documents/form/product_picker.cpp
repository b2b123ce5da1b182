#include "features/documents/form/product_picker.h"
#include "features/documents/form/product_visuals.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/formats/money.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "features/documents/documents_style.h"
#include "ui/components/label.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

bool matches(const Product &p, const QString &query)
{
    if (query.isEmpty())
        return true;
    const QString hay = QStringList{p.name, p.reference.value_or(QString()), p.productCode.value_or(QString()),
                                    p.barcode.value_or(QString())}
                            .join(QLatin1Char(' '))
                            .toLower();
    return hay.contains(query);
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// One clickable row of the panel.
class PickerRow : public QWidget
{
public:
    PickerRow(const QString &title, const QString &detail, bool highlighted, std::function<void()> onTap,
              QWidget *parent, const Product *product = nullptr, bool showStock = false)
        : QWidget(parent), _onTap(std::move(onTap))
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        const PvTheme &t = style::theme(parent);
        pal.setColor(QPalette::Window, highlighted ? t.hover : t.surface);
        setPalette(pal);
        setCursor(Qt::PointingHandCursor);
        auto *box = new QHBoxLayout(this);
        box->setContentsMargins(10, 6, 10, 6);
        box->setSpacing(10);
        auto *name = new PvLabel(title, [](const PvTheme &th) { return PvText::sm(th.text, 600); }, 1, this);
        if (product) {
            box->addWidget(new ProductThumb(*product, 38, this));
            auto *texts = new QVBoxLayout;
            texts->setSpacing(3);
            texts->addWidget(name);
            if (showStock && product->isStockable)
                texts->addWidget(new StockPill(*product, this), 0, Qt::AlignLeft);
            box->addLayout(texts, 1);
        } else {
            box->addWidget(name, 1);
        }
        if (!detail.isEmpty())
            box->addWidget(new PvLabel(detail, [](const PvTheme &th) { return PvText::xs(th.textMuted); }, 1, this));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (_onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

} // namespace

ProductPicker::ProductPicker(PvTextField *field, ProductPickerOptions options)
    : QObject(field), _field(field), _options(std::move(options)), _debounce(Clock::instance().createTimer())
{
    _debounce->setSingleShot(true);
    connect(_debounce.get(), &Timer::timeout, this, &ProductPicker::search);
    connect(field->input(), &QLineEdit::textEdited, this, [this] { _debounce->start(kTypingDelay); });
    field->input()->installEventFilter(this);
}

ProductPicker::~ProductPicker()
{
    if (_panel)
        _panel->deleteLater();
}

QString ProductPicker::typed() const
{
    return _field ? _field->input()->text().trimmed() : QString();
}

QList<ProductPicker::Row> ProductPicker::rows() const
{
    QList<Row> out;
    const QString text = typed();
    if (!text.isEmpty())
        out << Row{RowKind::free, std::nullopt};
    bool named = false;
    for (const Product &p : _results)
        named = named || p.name.trimmed().toLower() == text.toLower();
    if (_options.onCreateService && !text.isEmpty() && !named)
        out << Row{RowKind::service, std::nullopt};
    for (const Product &p : _results)
        out << Row{RowKind::product, p};
    return out;
}

void ProductPicker::search()
{
    if (!_field)
        return;
    _debounce->stop();
    const QString text = typed();
    const QString query = text.toLower();
    const int number = ++_number;
    QList<Product> local;
    for (const Product &p : _options.products) {
        if (matches(p, query))
            local << p;
        if (local.size() >= kLocalLimit)
            break;
    }
    _results = local;
    _highlight = 0;
    if (!_options.repos)
        _options.repos = Repositories::of(_field);
    const bool remote = query.size() >= 2 && local.size() < 8 && _options.repos;
    _loading = remote;
    render();
    if (remote)
        detach(searchRemote(number, text, local), QStringLiteral("product search"));
}

// Only the answer of the latest search is shown: a late answer of an older
// one changes nothing.
QCoro::Task<void> ProductPicker::searchRemote(int number, QString text, QList<Product> local)
{
    QPointer<ProductPicker> self(this);
    std::optional<QList<Product>> found;
    try {
        const auto page = co_await _options.repos->products->list(10, ProductListOptions().withSearch(text));
        found = page.items;
    } catch (const std::exception &) {
    }
    if (!self || number != self->_number)
        co_return;
    if (found) {
        QSet<qint64> known;
        for (const Product &p : local)
            known.insert(p.id);
        QList<Product> merged = local;
        for (const Product &p : *found)
            if (!known.contains(p.id))
                merged << p;
        _results = merged;
    }
    _loading = false;
    render();
}

void ProductPicker::render()
{
    if (!_field)
        return;
    PvOverlayHost *host = PvOverlayHost::of(_field);
    QWidget *window = host ? host->window() : _field->window();
    if (!_panel) {
        _panel = new QWidget(window);
        _panel->setObjectName(QStringLiteral("productPickerPanel"));
        _panel->setAutoFillBackground(true);
        QPalette pal = _panel->palette();
        pal.setColor(QPalette::Window, style::theme(_field).surface);
        _panel->setPalette(pal);
        new QVBoxLayout(_panel);
    }
    auto *box = static_cast<QVBoxLayout *>(_panel->layout());
    while (QLayoutItem *item = box->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    box->setContentsMargins(6, 6, 6, 6);
    box->setSpacing(2);
    const QList<Row> all = rows();
    const QString text = typed();
    for (int i = 0; i < all.size(); ++i) {
        const Row &row = all.at(i);
        QString title, detail;
        switch (row.kind) {
        case RowKind::free:
            title = pv::tr(QStringLiteral("Produit libre ")) + QStringLiteral("«") + text + QStringLiteral("»");
            detail = QStringLiteral("↵");
            break;
        case RowKind::service:
            title = pv::tr(QStringLiteral("Créer le service ")) + QStringLiteral("«") + text + QStringLiteral("»");
            break;
        case RowKind::product:
            title = row.product->name;
            detail = formatMoney(row.product->salePrice) + QStringLiteral(" ") + pv::tr(QStringLiteral("HT"));
            break;
        }
        QPointer<ProductPicker> self(this);
        box->addWidget(new PickerRow(title, detail, i == _highlight, [self, i] {
            if (self)
                self->activate(i);
        }, _panel, row.product ? &*row.product : nullptr, _options.showStock));
    }
    if (_loading)
        box->addWidget(new PvLabel(pv::tr(QStringLiteral("Recherche dans le catalogue...")),
                                   [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 1, _panel));
    else if (all.isEmpty())
        box->addWidget(new PvLabel(pv::tr(QStringLiteral("Aucun produit. Tapez un intitulé pour une ligne libre.")),
                                   [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 1, _panel));
    // Shown now, not on the next turn of the loop, so that the size below counts them.
    for (int i = 0; i < box->count(); ++i)
        if (QWidget *w = box->itemAt(i)->widget())
            w->show();
    box->activate();
    // Under the field, as wide as it (at least 360), inside the window.
    const QPoint at = _field->mapTo(window, QPoint(0, _field->height() + 6));
    const int width = std::min(std::max(_field->width(), 360), window->width() - 16);
    const int x = std::max(8, std::min(at.x(), window->width() - 8 - width));
    _panel->setFixedWidth(width);
    _panel->adjustSize();
    const int height = std::clamp(box->totalHeightForWidth(width) > 0 ? box->totalHeightForWidth(width)
                                                                      : box->totalSizeHint().height(),
                                  40, 380);
    _panel->setGeometry(x, at.y(), width, height);
    _panel->show();
    _panel->raise();
}

void ProductPicker::close()
{
    if (_panel) {
        _panel->hide();
        _panel->deleteLater();
        _panel = nullptr;
    }
}

void ProductPicker::activate(int index)
{
    const QList<Row> all = rows();
    if (index < 0 || index >= all.size())
        return;
    const Row row = all.at(index);
    const QString text = typed();
    close();
    switch (row.kind) {
    case RowKind::product:
        if (_options.onProduct)
            _options.onProduct(*row.product);
        break;
    case RowKind::service:
        if (_options.onCreateService)
            _options.onCreateService(text);
        break;
    case RowKind::free:
        if (_options.onFreeText)
            _options.onFreeText(text);
        break;
    }
}

void ProductPicker::moveHighlight(int by)
{
    const int count = int(rows().size());
    _highlight = count == 0 ? 0 : std::clamp(_highlight + by, 0, count - 1);
    render();
}

bool ProductPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (!_field || watched != _field->input())
        return false;
    if (event->type() == QEvent::ShortcutOverride && isOpen()) {
        // While the panel is open, Escape and Enter are the field's, not the window's shortcuts.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape || isEnter(key->key()) || key->key() == Qt::Key_Up
            || key->key() == Qt::Key_Down) {
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        close();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isOpen()) {
        if (key->key() == Qt::Key_Down) {
            search();
            return true;
        }
        return false;
    }
    switch (key->key()) {
    case Qt::Key_Down:
        moveHighlight(1);
        return true;
    case Qt::Key_Up:
        moveHighlight(-1);
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (rows().isEmpty())
            return false;
        activate(_highlight);
        return true;
    default:
        return false;
    }
}

} // namespace pv::documents
