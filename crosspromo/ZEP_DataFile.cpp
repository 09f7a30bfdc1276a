// The cache file: JSON, written to a temporary name and renamed; unreadable ones set aside.
#include "crosspromo/ZEP_DataFile.h"

#include "crosspromo/ZEP_Json.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace ZEP {
namespace fs = std::filesystem;

// Keeps the last complete catalogue in one file, through static functions of ZEP::ZEP_Ads, a
// different class from the global ZEP_Ads. Saving goes through a temporary file and a rename;
// loading checks the size, then lets ParseCatalogue judge the text. GetData can change the disk,
// because it renames a file it cannot use.
fs::path ZEP_Ads::FilePath()
{
    return fs::path(Engine::Application::PersistentDataPath()) / Constants::settingsFile;
}

bool ZEP_Ads::SaveZEP_DataFile(const ZEP_Data& i_Data)
{
    const fs::path path = FilePath();
    fs::path temporary = path;
    // Appended to the full name, so both files share a folder and the rename stays on one file
    // system.
    temporary += ".tmp";
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << WriteCatalogue(i_Data);
        // Buffered output may fail only when it is flushed, so the stream is tested after this.
        // The block then closes the file before the rename.
        out.flush();
        if (!out) {
            Engine::Log::Warning("ZEP: cannot write the catalogue cache '{}'; the old one is kept", temporary.string());
            out.close();
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        Engine::Log::Warning("ZEP: cannot replace the catalogue cache '{}' ({}); the old one is kept", path.string(),
                             ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<ZEP_Data> ZEP_Ads::GetData()
{
    const fs::path path = FilePath();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::string text;
    const auto size = fs::file_size(path, ec);
    // The cap is 4 * 256 KiB = 1 MiB. A larger file leaves the text empty and ends up aside, as an
    // empty file does.
    if (!ec && size <= 4 * MaxCatalogueFileBytes) {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!text.empty())
        if (std::optional<ZEP_Data> data = ParseCatalogue(text, path.string())) return data;
    fs::path aside = path;
    aside += ".bad";
    fs::rename(path, aside, ec);
    Engine::Log::Warning("ZEP: the catalogue cache '{}' cannot be read; {} and not used", path.string(),
                         ec ? "it could not be moved aside (" + ec.message() + ")" : "moved aside to '" + aside.string() + "'");
    return std::nullopt;
}

} // namespace ZEP
