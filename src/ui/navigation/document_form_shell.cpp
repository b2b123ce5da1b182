#include "ui/navigation/document_form_shell.h"

#include "core/process/process_state.h"

namespace pv {

DocumentFormShell &DocumentFormShell::instance()
{
    static DocumentFormShell shell;
    return shell;
}

namespace {
const ProcessReset documentFormShellReset("DocumentFormShell", [] { DocumentFormShell::instance() = {}; });
}

} // namespace pv
