#include "app/OutputServices.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "output/forms/DesktopOutputs.h"
#include "output/viewer/ReportPreview.h"
#include "output/viewer/ViewerActions.h"

namespace mivo::app {

void registerOutputServices() {
    output::registerDesktopOutputs();
    output::registerReportPreview();
    output::registerViewerActions();
}

}  // namespace mivo::app
