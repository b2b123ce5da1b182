#pragma once

#include "features/legal_pages/legal_acceptance_gate.h"

#include <QWidget>
#include <functional>

namespace pv::legal_pages {

class LegalReaderPage;

// The frame of a legal text opened from onboarding or from the phone
// profile: the settings bar with the document's title and a back action over
// the legal reader of that document, on the page background.
class OnboardingLegalScaffold : public QWidget
{
    Q_OBJECT
public:
    // `go` takes the reader's in-app links (the other legal pages, support).
    OnboardingLegalScaffold(const QString &type, std::function<void()> onBack,
                            std::function<void(const QString &)> go = {},
                            LegalGateDeps deps = LegalGateDeps::fromRoot(), QWidget *parent = nullptr);

    // The French title of the bar for a legal document type; any type other
    // than the cookie policy and the two terms reads "Mentions légales".
    static QString titleSource(const QString &type);
    LegalReaderPage *reader() const { return _reader; }

private:
    LegalReaderPage *_reader;
};

} // namespace pv::legal_pages
