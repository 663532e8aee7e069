#include "loopster/config.h"

#include <string>

#include "core/config_migrations.h"
#include "core/ini_document.h"
#include "platform/settings_file.h"
#include "platform/text_convert.h"

namespace loopster {
namespace {
std::u16string Numbered(std::u16string_view name, int n) {
    std::u16string s(name);
    for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
    return s;
}
}  // namespace

bool Config::Exists() const { return platform::SettingsFile(path_).Exists(); }

void Config::MigrateOlderKeys() const {
    platform::SettingsFile(path_).Update([](core::IniDocument& doc) { core::MigrateLoopsterSettings(doc); });
}

void Config::WriteShutdownSettings(const ShutdownSettings& s) const {
    platform::SettingsFile(path_).Update([&s](core::IniDocument& doc) {
        for (int n = 1; n <= 5; ++n) {
            const WindowShutdownState& w = s.windows[n];
            doc.WriteInteger(u"GIFAni", Numbered(u"Left", n), w.left);
            doc.WriteInteger(u"GIFAni", Numbered(u"Top", n), w.top);
            doc.WriteInteger(u"GIFAni", Numbered(u"Width", n), w.width);
            doc.WriteInteger(u"GIFAni", Numbered(u"Height", n), w.height);
            doc.WriteString(u"GIFAni", Numbered(u"FileName", n), platform::ToU16(w.fileName));
            doc.WriteBool(u"GIFAni", Numbered(u"IsMove", n), w.isMove);
        }
        doc.WriteInteger(u"GIFAni", u"PanelSosaX", s.panelSosaX);
        doc.WriteInteger(u"GIFAni", u"PanelSosaY", s.panelSosaY);
    });
}

}  // namespace loopster
