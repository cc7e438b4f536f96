#include "app/ListBuilderService.h"

#include "ui/main/Hauptfrm.h"
#include "ui/main/ListArea.h"
#include "ui/main/ListBuilderHook.h"

namespace mivo::app {

void registerListBuilder() {
    nav::setListBuilder([](nav::MainForm& form, const nav::NodeSelection& selection) { nav::ListArea::of(form).show(selection); });
}

}  // namespace mivo::app
