// A temporary folder set as the resource root for as long as it lives, for loaders fed
// files a test writes; the old root comes back and the folder goes at the end.
#pragma once

#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace TestSupport {

class ResourceFolder {
public:
    explicit ResourceFolder(std::string_view i_Prefix) : m_OldRoot(Engine::Resources::Root())
    {
        std::random_device rd;
        m_Dir = std::filesystem::temp_directory_path() / (std::string(i_Prefix) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(m_Dir);
        Engine::Resources::SetRoot(m_Dir.string());
    }
    ~ResourceFolder()
    {
        Engine::Resources::SetRoot(m_OldRoot);
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    void Write(const std::string& i_Name, std::string_view i_Text) const { std::ofstream(m_Dir / i_Name) << i_Text; }

private:
    std::string m_OldRoot;
    std::filesystem::path m_Dir;
};

} // namespace TestSupport
