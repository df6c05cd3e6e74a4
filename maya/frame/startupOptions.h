// The options that start-up reads, until the option table provides them.
#pragma once

// Option updateCheck: its saved optionVar "ZEM_updateCheck", else its default 1.
int optionUpdateCheck();
