#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace pv::tags {

// What the shown tags page offers the guided tours, under "tags.page".
class TagsPageDemoHandle : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kName = "tags.page";
    using QObject::QObject;
    ~TagsPageDemoHandle() override;
    void publish();

    // Opens the tag form with a name already typed.
    std::function<void(const QString &initialName)> openTagForm;
    // Opens the universal search.
    std::function<void()> openSearch;
};

// What the open tag form offers the guided tours, under "tags.form".
class TagFormDemoHandle : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kName = "tags.form";
    using QObject::QObject;
    ~TagFormDemoHandle() override;
    void publish();
    void withdraw();

    // Closes the form without saving.
    std::function<void()> close;
};

} // namespace pv::tags
