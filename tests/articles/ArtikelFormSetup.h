#pragma once

#include "articles/forms/ArtikelForm.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "ui/base/StandardForm.h"

namespace mivo::test {

// How the form opener sets up the article form: the tenant's database, the process's record
// locks and the dialog asked when another workstation holds the article.
inline ui::FormSetup artikelFormSetup(db::Database& database, frame::RecordLocks* locks, frame::SperreDialogRunner* sperrdialog) {
    ui::FormSetup f;
    f.database = &database;
    f.formName = QStringLiteral("artikel");
    f.typeCode = articles::ArtikelForm::kTyp;
    f.locks = locks;
    f.lockDialog = sperrdialog;
    return f;
}

}  // namespace mivo::test
