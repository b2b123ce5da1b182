#pragma once

#include "app/navigation/sidebar_customization.h"
#include "app/navigation/sidebar_model.h"
#include "data/models/documents/document_settings.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <qcoro/qcorotask.h>

namespace pv {

class QuoteRequestsFlags;
class ShopPermissions;
class StoreSavFlags;
class TeamsFlags;

// The inputs of the tree that do not come from the catalogue.
struct SidebarContext
{
    bool peppolFirst = false;
    int peppolBadge = 0;
    bool simplified = false;
    bool fiduciary = false;
    QList<DocumentType> documentTypes;
    bool bankSync = false;
    int peppolPending = 0;
    QSet<QString> hiddenSlugs;
};

// Turns the catalogue into the navigation tree for the current company, role
// and customisation. Rebuilds the whole model on every input and emits
// changed(); a published model is never edited.
class SidebarTreeController : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kAsset = ":/assets/data/sidebar_tree.json";

    struct Inputs
    {
        StoreSavFlags *storeSav = nullptr;
        QuoteRequestsFlags *quoteRequests = nullptr;
        TeamsFlags *teams = nullptr;
        ShopPermissions *permissions = nullptr; // none: the process-wide rights
        QString assetPath = QString::fromLatin1(kAsset);
    };

    explicit SidebarTreeController(Inputs inputs, QObject *parent = nullptr);
    ~SidebarTreeController() override;

    // Reads the catalogue once; a failed reading is logged and tried again by
    // the next call. Rebuilds in both cases.
    QCoro::Task<void> load();
    bool loaded() const { return _loaded; }
    void update(SidebarContext context);
    const SidebarContext &context() const { return _context; }
    void setCustomization(SidebarCustomizationPtr customization);
    const SidebarCustomizationPtr &customization() const { return _customization; }
    // Rebuilds only when `preview` is another object than the current one.
    void setPreview(SidebarCustomizationPtr preview);
    SidebarModelPtr model() const { return _model; }
    const SidebarCatalogue &catalogue() const { return _catalogue; }
    int rebuilds() const { return _rebuilds; }
    void dispose();

    // The catalogue laid out for the sidebar editor under `customization`.
    QList<SidebarEditorSection> editorSections(const SidebarCustomization &customization) const;

    static SidebarModel applyPeppolFirst(const SidebarModel &model, int count);
    static bool insertBeforeAgenda(QList<SidebarNode> &nodes, const SidebarNode &node);

signals:
    void changed();

private:
    void _rebuild();
    const SidebarCustomization &_custom() const;
    bool _visible(const SidebarTreeItem &item) const;
    bool _hiddenByUser(const SidebarTreeItem &item) const;
    std::optional<QString> _sectionOf(const SidebarTreeItem &item) const;
    std::optional<QString> _sectionOf(const SidebarTreeItem &item, const SidebarCustomization &custom) const;
    int _orderOf(const SidebarTreeItem &item) const;
    std::optional<SidebarNode> _topNode(const SidebarTreeItem &item) const;
    SidebarNode _leaf(const SidebarTreeItem &item) const;
    SidebarNode _documentsGroup(const SidebarTreeItem &item) const;
    void _decorate(SidebarNode &node, const SidebarTreeItem &item) const;
    std::optional<SidebarNode> _websiteNode() const;
    SidebarModel _fullTree() const;
    SidebarModel _simplifiedTree() const;
    QString _sectionLabel(const QString &key) const;
    bool _allowsPath(const std::optional<QString> &path) const;

    Inputs _in;
    SidebarCatalogue _catalogue;
    bool _loaded = false;
    SidebarContext _context;
    SidebarCustomizationPtr _customization;
    SidebarCustomizationPtr _preview;
    SidebarModelPtr _model;
    int _rebuilds = 0;
    QList<QMetaObject::Connection> _listeners;
};

} // namespace pv
