#pragma once

#include <QString>
#include <chrono>

namespace pv::api_texts {

// Messages of the REST client that are shown in the user's language.
QString offlineRead();
QString offlineWrite();
QString networkUnavailable();
QString tooManyRequestsIn(std::chrono::seconds delay);
QString tooManyRequestsSoon();
QString malformedAnswer();
QString answerTooLarge();

} // namespace pv::api_texts
