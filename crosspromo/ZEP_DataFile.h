// The module's file class: the last complete catalogue, kept whole in the data folder.
#pragma once

#include "crosspromo/ZEP_Types.h"

#include <filesystem>
#include <optional>

namespace ZEP {

class ZEP_Ads {
public:
    // "ZEP_SettingsFile.zep" in the persistent data folder.
    static std::filesystem::path FilePath();
    // Writes the catalogue whole under a temporary name, then renames it over the old
    // file, so a crash leaves the old catalogue or the new one, never half of one.
    // False, with a log line, when it cannot be written (the old file is kept).
    static bool SaveZEP_DataFile(const ZEP_Data& i_Data);
    // Nothing when there is no file. A file that is not a whole catalogue is moved aside
    // (kept as "ZEP_SettingsFile.zep.bad") with a log line, and also gives nothing.
    static std::optional<ZEP_Data> GetData();
};

} // namespace ZEP
