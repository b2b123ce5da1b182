#pragma once

#include "data/models/social_contribution/social_contribution.h"
#include "data/repositories/base_repository.h"

namespace pv {

// Social contributions.
class SocialContributionsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<QList<SocialTransactionOption>> searchTransactions(QString search);
};

} // namespace pv
