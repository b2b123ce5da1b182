#include "features/tags/mobile_search_entry.h"

#include "features/common/search/global_search_demo_handle.h"
#include "features/tags/mobile_search_page.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"

#include <QLineEdit>
#include <QPointer>

namespace pv::tags {

namespace {

// The page above everything: it fades in while rising from 4 % of its
// height below its place.
class MobileSearchEntry : public PvOverlayEntry
{
public:
    MobileSearchEntry(QWidget *window, MobileSearchPage *page) : PvOverlayEntry(window)
    {
        setObjectName(QStringLiteral("pv-mobile-search"));
        setProperty("pvFullscreen", true);
        page->setParent(this);
        setContent(page);
        setEntrance(300, PvEntranceMotion{1, {0, 0.04}, {0.5, 0.5}, true});
    }
    void relayout(const QSize &size) override
    {
        PvOverlayEntry::relayout(size);
        content()->setGeometry(QRect(QPoint(0, 0), size));
    }
};

} // namespace

QCoro::Task<void> openMobileSearch(QWidget *context, UniversalSearchDeps deps)
{
    PvOverlayHost *host = context && deps.api ? PvOverlayHost::of(context) : nullptr;
    if (!host)
        co_return;
    auto *page = new MobileSearchPage(*deps.api, deps.routing, deps.preferences);
    auto *entry = new MobileSearchEntry(host->window(), page);
    QPointer<PvOverlayEntry> guard(entry);
    QObject::connect(page, &MobileSearchPage::closed, entry, [guard] {
        if (guard)
            guard->pop();
    });
    auto *handle = new GlobalSearchDemoHandle(entry);
    QPointer<PvTextField> field(page->field());
    handle->setQuery = [field](const QString &text) {
        if (field)
            field->setText(text);
    };
    handle->close = [guard] {
        if (guard)
            guard->pop();
    };
    handle->publish();
    QObject::connect(entry, &PvOverlayEntry::closed, handle, &GlobalSearchDemoHandle::withdraw);
    host->push(entry);
    page->field()->input()->setFocus();
    auto pending = entry->result();
    co_await std::move(pending);
}

} // namespace pv::tags
