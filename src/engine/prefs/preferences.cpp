/*
 * Forwards each static call to the preference store of the app that App::Require returns, looking
 * it up anew every time so that no reference to a store is kept between calls.
 */
#include "engine/prefs/preferences.h"

#include "engine/app/app.h"
#include "engine/prefs/preference_store.h"

namespace gallop::engine::inline prefs {

PreferenceStore& Preferences::Store() {
    return App::Require().GetPreferences();
}
bool Preferences::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
int Preferences::GetInt(std::string_view key, int fallback) {
    return Store().GetInt(key, fallback);
}
float Preferences::GetFloat(std::string_view key, float fallback) {
    return Store().GetFloat(key, fallback);
}
std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}
void Preferences::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
void Preferences::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Preferences::DeleteAll() {
    Store().DeleteAll();
}
// Inside a PreferenceStore::Batch this returns true before anything is committed; the commit
// follows when the outermost batch ends. False means the writes are still pending.
bool Preferences::Save() {
    return Store().Flush();
}

}  // namespace gallop::engine::prefs
