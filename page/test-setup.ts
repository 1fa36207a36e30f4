// Every page test gets a real-enough IndexedDB; screen tests opt into jsdom per file.
import 'fake-indexeddb/auto';
