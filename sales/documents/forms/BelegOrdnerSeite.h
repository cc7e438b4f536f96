#pragma once

namespace mivo::ui {
class KatTreeView;
}

namespace mivo::sales::forms {

// The page "Kategorien": the document's folder tree, built with the form. Activating the page
// builds an empty tree again (folders made meanwhile show); the document is not filed a second
// time, its filings are in the form's buffer already. A failure is told; the page stays.
void ordnerSeiteAktivieren(ui::KatTreeView& baum);

}  // namespace mivo::sales::forms
