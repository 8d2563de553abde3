#pragma once

#include <QString>

// The stand-ins of what the maker ships beside the console program (the factory effect library and its
// "Version.txt"), as the build made them (tools/factory-content), and their installation into a sandbox root at
// the console paths an installed console has them.
namespace FactoryContent
{
// The build's folder of them, laid out as the console's folders.
QString Folder();
// Copies every file of it into the root (over what is there); false when the build made none or a copy failed.
// Without the factory shows' "Version.txt" the console stores no stand-in factory show at its first start.
bool Install(const QString& root, bool withFactoryShow = true);
} // namespace FactoryContent
