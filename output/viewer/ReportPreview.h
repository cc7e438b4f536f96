#pragma once

#include "output/Services.h"

#include <functional>

namespace mivo::output {

class RepView;

// The runner's preview: the rendered pages shown in `RepView`. `ngedruckt` of the print run
// becomes 1 when the preview opened, 2 when the user printed from it, 0 when it could not open.
class RepViewPreviewService : public PreviewService {
public:
    void show(const report::Document& doc, PrintContext& context) override;

    // Reaches the open screen (tests, screenshots).
    std::function<void(RepView&)> beforeShow;
};

// Registers the program's one preview service.
void registerReportPreview();

}  // namespace mivo::output
