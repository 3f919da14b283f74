#pragma once

#include <cstddef>

/// The tables that the dynamic loader reads as it loads a library: its symbols and their names, their hashes and
/// versions, and its relocations. The loader reads them once, and a few symbols of them again when they are first
/// called or looked up; but each page that it read stays in the process's memory for as long as the library stays
/// loaded. The graphics driver's compiler alone brings about 14 MB of them, and the libraries of a start about 23 MB.
namespace Praxim::LoaderTables {

/// Lets the pages of the tables of the libraries loaded since the last call go from the process's memory. They are
/// the file's pages, unchanged, so a later look-up reads them back from the file: nothing that the libraries do
/// changes. Returns how many bytes of tables it let go. Any thread may call it.
size_t Release();

}  // namespace Praxim::LoaderTables
