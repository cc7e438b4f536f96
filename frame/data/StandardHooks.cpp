#include "frame/data/StandardHooks.h"

#include "frame/data/ChangeHistory.h"
#include "frame/data/SaveStamps.h"
#include "platform/db/DataSession.h"

#include <algorithm>

namespace mivo::frame {

void attachStandardHooks(db::DataSession& session, int userId) {
    db::CommitPipeline& pipeline = session.pipeline();
    for (db::CommitHook* hook : {static_cast<db::CommitHook*>(&saveStamps()), static_cast<db::CommitHook*>(&changeHistory())})
        if (std::find(pipeline.hooks().begin(), pipeline.hooks().end(), hook) == pipeline.hooks().end())
            pipeline.add(hook);
    session.setUserId(userId);
}

void attachStandardHooksToEverySession(std::function<int()> currentUser) {
    db::DataSession::setSessionSetup([user = std::move(currentUser)](db::DataSession& session) {
        attachStandardHooks(session, user ? user() : 0);
    });
}

}  // namespace mivo::frame
