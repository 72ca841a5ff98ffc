#pragma once
// A fresh folder under the system's temporary folder, removed with all it
// holds when the test ends, and small helpers for the files in it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

namespace orvalen {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvalen-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        root = pattern;
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(root, ignored);
    }

    std::string path(const std::string &name) const { return (root / name).string(); }
    const std::filesystem::path &folder() const { return root; }

    void write(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    std::string read(const std::string &name) const
    {
        std::ifstream file(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // The names in the folder, hidden ones included: a leftover temporary
    // file shows up here.
    std::set<std::string> names(const std::string &subfolder = ".") const
    {
        std::set<std::string> found;
        for (const auto &entry : std::filesystem::directory_iterator(root / subfolder))
            found.insert(entry.path().filename().string());
        return found;
    }

private:
    std::filesystem::path root;
};

} // namespace orvalen
