#pragma once

#include <span>

namespace mivo::lists {

// A global setting or feature switch a list case reads through ListRequest::settings; the
// window fills them from their stores before each build.
struct CaseSetting {
    const char* key;
    bool featureSwitch;  // the feature-switch file, else the global settings
    const char* fallback;
};
std::span<const CaseSetting> caseSettings();

}  // namespace mivo::lists
