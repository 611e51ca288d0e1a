// Module placeholder, replaced as the module is built.
