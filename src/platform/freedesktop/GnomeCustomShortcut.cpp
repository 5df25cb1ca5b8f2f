#include "GnomeCustomShortcut.h"

// GLib names a struct member as Qt's keyword.
#undef signals
#include <gio/gio.h>

#include <memory>

namespace {

template <typename T>
struct GObjectDelete {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDelete<T>>;

struct SchemaDelete {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
using SchemaPtr = std::unique_ptr<GSettingsSchema, SchemaDelete>;

struct SourceDelete {
    void operator()(GSettingsSchemaSource* source) const { g_settings_schema_source_unref(source); }
};
using SourcePtr = std::unique_ptr<GSettingsSchemaSource, SourceDelete>;

const char* const listKey = "custom-keybindings";

SourcePtr schemaSource(const std::optional<QString>& directory)
{
    if (!directory) {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        return SourcePtr(source ? g_settings_schema_source_ref(source) : nullptr);
    }
    return SourcePtr(g_settings_schema_source_new_from_directory(directory->toUtf8().constData(), nullptr, FALSE,
                                                                 nullptr));
}

SchemaPtr lookup(GSettingsSchemaSource* source, const char* id, std::initializer_list<const char*> keys)
{
    SchemaPtr schema(source ? g_settings_schema_source_lookup(source, id, TRUE) : nullptr);
    for (const char* key : keys) {
        if (schema && !g_settings_schema_has_key(schema.get(), key))
            schema.reset();
    }
    return schema;
}

// Adds `entry` to the list of custom shortcuts unless it is in already.
void addToList(GSettings* list)
{
    gchar** paths = g_settings_get_strv(list, listKey);
    const bool listed = g_strv_contains(paths, GnomeCustomShortcut::path);
    if (!listed) {
        GStrvBuilder* builder = g_strv_builder_new();
        g_strv_builder_addv(builder, const_cast<const char**>(paths));
        g_strv_builder_add(builder, GnomeCustomShortcut::path);
        gchar** extended = g_strv_builder_end(builder);
        g_settings_set_strv(list, listKey, extended);
        g_strfreev(extended);
        g_strv_builder_unref(builder);
    }
    g_strfreev(paths);
}

} // namespace

GnomeCustomShortcut::GnomeCustomShortcut(std::optional<QString> schemaDirectory)
    : m_schemaDirectory(std::move(schemaDirectory))
{
}

std::optional<QString> GnomeCustomShortcut::enter(const QString& name, const QString& command,
                                                  const QString& binding) const
{
    const SourcePtr source = schemaSource(m_schemaDirectory);
    const SchemaPtr listSchemaFound = lookup(source.get(), listSchema, {listKey});
    const SchemaPtr entrySchemaFound = lookup(source.get(), entrySchema, {"name", "command", "binding"});
    if (!listSchemaFound || !entrySchemaFound) {
        return QStringLiteral("Die GNOME-Einstellungen für eigene Tastenkürzel sind auf diesem System nicht "
                              "installiert (gnome-settings-daemon fehlt). Paxlet hat nichts eingetragen.");
    }
    const GObjectPtr<GSettings> entry(g_settings_new_full(entrySchemaFound.get(), nullptr, path));
    g_settings_set_string(entry.get(), "name", name.toUtf8().constData());
    g_settings_set_string(entry.get(), "command", command.toUtf8().constData());
    g_settings_set_string(entry.get(), "binding", binding.toUtf8().constData());
    const GObjectPtr<GSettings> list(g_settings_new_full(listSchemaFound.get(), nullptr, nullptr));
    addToList(list.get());
    g_settings_sync();
    return std::nullopt;
}
