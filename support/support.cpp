// Support and administration: error reporting, column layouts, version check and update.
