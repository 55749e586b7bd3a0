#pragma once
#include <QString>

// XDG stand-ins for the Windows special folders: the per-user and the common
// application-data folders of an edition ("Zorvane" or "Velmora").
QString UserAppDataFolder();
QString CommonAppDataFolder();
// The executable's own folder.
QString ExecutableFolder();
