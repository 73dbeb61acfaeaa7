/*
 * Picks translated text files from a folder inside the data folder named after the language,
 * falling back to the data folder's English file.
 */
#include "core/language.hpp"

#include "core/state.hpp"
#include "platform/files.hpp"

namespace {

bool Plain_Folder_Name(const std::string& name) {
    // Rejects names that could reach outside the data folder: "..", path separators, colons and
    // control bytes.
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c < 32 || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

} // namespace

std::optional<std::string> Read_Language_Text(const TCore_State& G, const std::string& name) {
    const std::string& language = G.Game_System.Language;
    if (language != "english" && Plain_Folder_Name(language))
        if (auto text = G.Files.Read_Text(G.Data_Path + language + "/" + name)) return text;
    return G.Files.Read_Text(G.Data_Path + name);
}
