#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <deque>
#include <memory>

namespace pv {

class StandinServer;

// What the tests script on the detail routes.
struct StandinDocShow
{
    // Delays of the next answers of GET /documents/{id}, first in first out.
    // The record is read when the request arrives, so a slow answer carries
    // the document as it was then.
    std::deque<std::chrono::milliseconds> showDelays;
};

// The routes behind one document's page: GET /documents/{id} (file addresses
// under "/media/" made absolute), its history with the revertible payment and
// bank-link steps, the payment and bank-link reverts (a reason under three
// characters is refused; else the step leaves the document, its amounts are
// recomputed and an "is_revert" entry joins the history), and "/media/{name}"
// serving generated PDFs ("pages-N-....pdf" has N pages).
std::shared_ptr<StandinDocShow> standinInstallDocShowRoutes(StandinServer &server);

// A small valid PDF of `pages` pages, each with a line of text.
QByteArray standinSamplePdf(int pages, const QString &title);

// The demonstration's detail documents: an invoice with two payments (one of
// them from a bank link) and a PDF, a purchase to review with a PDF.
void standinSeedDocShow(StandinServer &server);

} // namespace pv
