#pragma once

#include "sales/documents/editor/SalesDocument.h"

#include <functional>

namespace mivo::sales {

// What OK asks of the form while it runs.
struct OkUmgebung {
    std::function<void(const QString& seite)> seiteZeigen;  // a page by caption ("Konditionen", "Termine")
    std::function<void()> verbergen;                        // the checks passed: the form hides
    std::function<void(const QString& text)> hinweis;       // transient notice; empty text clears it
};

// OK: every check and question first, then the save and every closing step of the kind in one
// transaction, then what only shows or files. True: the form closes. False: the form stays open
// and nothing of the document is changed on disk.
bool belegOk(SalesDocument& doc, const OkUmgebung& umgebung = {});

}  // namespace mivo::sales
