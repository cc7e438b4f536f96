#pragma once

#include <QDateTime>
#include <QString>

namespace mivo::frame {

// The workstation identification: computer name, " # " and the user name as the platform
// reports them. It names a running instance in `useronline`, binds a person (`per_csys`)
// and ends every login-log line.
QString workstationIdentification();
// Tests and second instances standing in for another workstation replace it.
void setWorkstationIdentification(const QString& identification);

// Date and time as the login log and the stamps write them: dd.MM.yyyy hh:mm.
QString logDateTime(const QDateTime& when);

}  // namespace mivo::frame
