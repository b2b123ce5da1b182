#pragma once

#include <QList>
#include <QWidget>
#include <optional>

namespace pv {
class ApiDocSection;
}

namespace pv::api_keys {

class ApiColumnGrid;
class ApiCodeBlock;

// The reference card of the shop's public REST API shown under the keys:
// authentication, scope and permissions, the endpoints, pagination, error
// codes and limits, each in a foldable section. It only informs and sends
// nothing. `sampleKey` is the masked form of one of the shop's keys; without
// one the examples show a placeholder key.
class ApiDocsSection : public QWidget
{
    Q_OBJECT
public:
    explicit ApiDocsSection(std::optional<QString> sampleKey = {}, QWidget *parent = nullptr);

    QList<ApiDocSection *> sections() const { return _sections; }
    QList<ApiCodeBlock *> codeBlocks() const;
    // Whether the phone layout is in force (one column, no endpoint descriptions).
    bool phoneLayout() const { return _phone; }

protected:
    void resizeEvent(QResizeEvent *) override;
    void showEvent(QShowEvent *) override;

private:
    QWidget *authentication();
    QWidget *scope();
    QWidget *endpoints();
    QWidget *pagination();
    QWidget *errors();
    QWidget *limits();
    QWidget *grid(int wideColumns, int gap, const QList<QWidget *> &children);
    void applyWidth();

    std::optional<QString> _sampleKey;
    QString _base;
    QList<ApiDocSection *> _sections;
    QList<std::pair<ApiColumnGrid *, int>> _grids;
    QList<QWidget *> _descriptions;
    bool _phone = false;
    bool _applied = false;
};

} // namespace pv::api_keys
