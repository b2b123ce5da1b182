#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {
class CustomerGroupsRepository;
}

namespace pv::customer_groups {

// Route builders of the group pages. The list and the creation choose the
// phone or the desktop page from the window width at each build, so that a
// window resized across 768 px swaps the page.
struct CustomerGroupsPages
{
    static QString listLocation() { return QStringLiteral("/customer-groups"); }
    static QString createLocation() { return QStringLiteral("/customer-groups/create"); }
    // The token travels as one encoded path segment.
    static QString editLocation(const QString &token);

    static QWidget *list(CustomerGroupsRepository &repo, const std::optional<QString> &search);
    static QWidget *create(CustomerGroupsRepository &repo);
    static QWidget *edit(CustomerGroupsRepository &repo, const QString &token);
};

// Holds the page of the current layout class and rebuilds it when the window
// crosses the phone width.
class GroupsLayoutSwitch : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(bool phone)>;
    explicit GroupsLayoutSwitch(Builder builder, QWidget *parent = nullptr);
    QWidget *current() const { return _current; }
    bool phone() const { return _phone; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build(bool phone);
    Builder _builder;
    QWidget *_current = nullptr;
    bool _phone = false;
};

} // namespace pv::customer_groups
