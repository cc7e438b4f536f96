#pragma once

#include <QAnyStringView>
#include <QString>

namespace mivo::frame {

// For a neighbour that only adds to a save: the missing hook's text in the status line, once
// per login (setStatusTextOnce), and the hook named in the support log like nichtVerfuegbar().
void nichtVerfuegbarImStatus(QAnyStringView hook, const QString& text);

}  // namespace mivo::frame
