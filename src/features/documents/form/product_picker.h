#pragma once

#include "data/models/products/product.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QVBoxLayout;

namespace pv {
class PvTextField;
class Repositories;
class Timer;
} // namespace pv

namespace pv::documents {

struct ProductPickerOptions
{
    QList<Product> products;              // searched on the device first
    Repositories *repos = nullptr;        // the catalogue search when the device finds few
    std::function<void(const Product &)> onProduct;
    std::function<void(const QString &)> onFreeText;
    std::function<void(const QString &)> onCreateService; // none: no service row
    bool showStock = false;               // the shop manages stock: a pill under stockable products
};

// Turns a line's title field into a search of the catalogue: typing opens a
// panel of rows (the text as a free line, a new service, the matching
// products) that the keyboard or the mouse picks from. The panel is a child of
// the window's overlay layer, not a separate window, and while it is open the
// field takes Escape and Enter before any shortcut of the window.
class ProductPicker : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTypingDelay{220};
    static constexpr int kLocalLimit = 12;

    enum class RowKind { free, service, product };
    struct Row
    {
        RowKind kind;
        std::optional<Product> product;
    };

    ProductPicker(PvTextField *field, ProductPickerOptions options);
    ~ProductPicker() override;

    void search();
    bool isOpen() const { return _panel != nullptr; }
    QWidget *panel() const { return _panel; }
    QList<Row> rows() const;
    int highlight() const { return _highlight; }
    bool loading() const { return _loading; }
    const QList<Product> &results() const { return _results; }
    void close();
    void activate(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> searchRemote(int number, QString text, QList<Product> local);
    void render();
    void moveHighlight(int by);
    QString typed() const;

    QPointer<PvTextField> _field;
    ProductPickerOptions _options;
    std::unique_ptr<Timer> _debounce;
    QPointer<QWidget> _panel;
    QList<Product> _results;
    int _highlight = 0;
    int _number = 0;
    bool _loading = false;
};

} // namespace pv::documents
