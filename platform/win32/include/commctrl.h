/* Common controls: of them the plug-ins use only property sheets. */
#pragma once

#include <prsht.h>

#define PROPSHEETPAGE PROPSHEETPAGEA
#define PROPSHEETHEADER PROPSHEETHEADERA
#define PropertySheet PropertySheetA
